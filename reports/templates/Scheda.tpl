{{%AUTOESCAPE context="HTML"}}
{{!-- A card: one record's fields with their captions. --}}
{{#SCHEDA}}
<table width="100%" cellspacing="0" cellpadding="4" style="border-collapse: collapse; margin-bottom: 14px">
{{#CAMPO}}<tr><td width="30%" style="background-color: #f0f2f5; font-weight: bold; border-bottom: 1px solid #d0d0d0">{{DIDASCALIA}}</td><td style="border-bottom: 1px solid #d0d0d0">{{VALORE}}</td></tr>{{/CAMPO}}
</table>
{{/SCHEDA}}
{{#NESSUN_DATO}}<p style="font-style: italic">Nessun dato</p>{{/NESSUN_DATO}}
