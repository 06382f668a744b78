{{%AUTOESCAPE context="HTML"}}
{{!-- A card: one record's fields with their captions; a person's card then says how the firm
     processes the data it shows, and leaves room for the person's signature. --}}
{{#TITOLO_SCHEDA}}<p style="font-size: 10pt; font-weight: bold; margin-top: 4px; margin-bottom: 4px">{{TITOLO}}</p>{{/TITOLO_SCHEDA}}
{{#SCHEDA}}
<table width="100%" cellspacing="0" cellpadding="4" style="border-collapse: collapse; margin-bottom: 14px">
{{#CAMPO}}<tr><td width="30%" style="background-color: #f0f2f5; font-weight: bold; border-bottom: 1px solid #d0d0d0">{{DIDASCALIA}}</td><td style="border-bottom: 1px solid #d0d0d0">{{VALORE}}</td></tr>{{/CAMPO}}
</table>
{{/SCHEDA}}
{{#NESSUN_DATO}}<p style="font-style: italic">Nessun dato</p>{{/NESSUN_DATO}}
{{#INFORMATIVA}}
<p style="font-size: 10pt; font-weight: bold; margin-top: 6px; margin-bottom: 0px">Informativa sul trattamento dei dati personali</p>
<p style="font-size: 7.5pt; margin-top: 0px; margin-bottom: 6px">ai sensi dell'art. 13 del Regolamento (UE) 2016/679</p>
<table width="100%" cellspacing="0" cellpadding="2" style="border-collapse: collapse; font-size: 8pt; margin-bottom: 6px">
{{#TITOLARE}}<tr><td width="30%" style="font-weight: bold">{{ETICHETTA}}</td><td>{{VALORE}}</td></tr>{{/TITOLARE}}
</table>
{{#PARAGRAFO}}<p align="justify" style="font-size: 8pt; margin-top: 0px; margin-bottom: 4px">{{TESTO}}</p>{{/PARAGRAFO}}
<p></p>
<table width="100%" cellspacing="0" cellpadding="0" style="font-size: 8pt; margin-top: 24px">
<tr>
<td width="40%">Luogo e data ______________________________</td>
<td width="60%" align="right">Firma dell'interessato ______________________________</td>
</tr>
</table>
{{/INFORMATIVA}}
