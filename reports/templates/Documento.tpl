{{%AUTOESCAPE context="HTML"}}
{{!-- A business document: heading with number and date, addressee, transport and payment details,
      rows, VAT summary, totals, instalments and notes. --}}
<table width="100%" cellspacing="0" cellpadding="0">
<tr>
<td width="48%" valign="top">
<table width="100%" cellspacing="0" cellpadding="6" style="border: 1px solid #7a8799">
<tr><td style="background-color: #1f3a5f; color: #ffffff; font-size: 13pt; font-weight: bold">{{TIPO}}</td></tr>
<tr><td style="font-size: 10pt">N. <b>{{NUMERO}}</b>&nbsp;&nbsp;&nbsp;del <b>{{DATA}}</b>{{#ORA}} ore {{ORA}}{{/ORA}}</td></tr>
</table>
</td>
<td width="4%"></td>
<td width="48%" valign="top">
{{#INTESTATARIO}}<table width="100%" cellspacing="0" cellpadding="6" style="border: 1px solid #7a8799">
<tr><td style="background-color: #dfe5ee; font-size: 7pt; color: #444444">{{PARTE}}</td></tr>
<tr><td style="font-size: 10pt"><b>{{NOME}}</b><br>{{INDIRIZZO}}<br>{{LUOGO}}
{{#DATO}}<br><span style="font-size: 8pt">{{ETICHETTA}}: {{VALORE}}</span>{{/DATO}}</td></tr>
</table>{{/INTESTATARIO}}
{{#DESTINAZIONE}}<table width="100%" cellspacing="0" cellpadding="6" style="border: 1px solid #7a8799; margin-top: 6px">
<tr><td style="background-color: #dfe5ee; font-size: 7pt; color: #444444">Destinazione della merce</td></tr>
<tr><td>{{TESTO}}</td></tr></table>{{/DESTINAZIONE}}
</td>
</tr>
</table>
<p></p>
<table width="100%" cellspacing="0" cellpadding="3" style="border-collapse: collapse">
<tr>{{#INFO}}<td style="border: 1px solid #c0c6d0"><span style="font-size: 6.5pt; color: #555555">{{ETICHETTA}}</span><br>{{VALORE}}</td>{{/INFO}}</tr>
</table>
<p></p>
<table width="100%" cellspacing="0" cellpadding="4" style="border-collapse: collapse">
<thead><tr>{{#COLONNA}}<th align="{{ALLINEA}}" style="white-space: nowrap; background-color: #dfe5ee; border-bottom: 1px solid #555555">{{DIDASCALIA}}</th>{{/COLONNA}}</tr></thead>
{{#RIGA}}<tr>{{#CELLA}}<td align="{{ALLINEA}}" valign="top" style="border-bottom: 1px solid #d0d0d0; white-space: {{A_CAPO}}">{{TESTO}}</td>{{/CELLA}}</tr>{{/RIGA}}
{{#NESSUN_DATO}}<tr><td colspan="{{COLONNE}}" style="font-style: italic">Nessun dato</td></tr>{{/NESSUN_DATO}}
</table>
<p></p>
<table width="100%" cellspacing="0" cellpadding="0">
<tr>
<td width="58%" valign="top">
{{#RIEPILOGO_IVA}}<table width="100%" cellspacing="0" cellpadding="3" style="border-collapse: collapse">
<thead><tr><th align="left" style="white-space: nowrap; background-color: #dfe5ee">Riepilogo IVA</th><th align="right" style="white-space: nowrap; background-color: #dfe5ee">Aliquota</th><th align="right" style="white-space: nowrap; background-color: #dfe5ee">Imponibile</th><th align="right" style="white-space: nowrap; background-color: #dfe5ee">Imposta</th></tr></thead>
{{#ALIQUOTA}}<tr><td style="border-bottom: 1px solid #d0d0d0">{{DESCRIZIONE}}</td><td align="right" style="border-bottom: 1px solid #d0d0d0">{{PERCENTUALE}}</td><td align="right" style="border-bottom: 1px solid #d0d0d0">{{IMPONIBILE}}</td><td align="right" style="border-bottom: 1px solid #d0d0d0">{{IMPOSTA}}</td></tr>{{/ALIQUOTA}}
</table>{{/RIEPILOGO_IVA}}
{{#SCADENZE}}<p></p><table width="100%" cellspacing="0" cellpadding="3" style="border-collapse: collapse">
<thead><tr><th align="left" style="white-space: nowrap; background-color: #dfe5ee">Rata</th><th align="left" style="white-space: nowrap; background-color: #dfe5ee">Scadenza</th><th align="right" style="white-space: nowrap; background-color: #dfe5ee">Importo</th><th align="left" style="white-space: nowrap; background-color: #dfe5ee">Pagamento</th><th align="left" style="white-space: nowrap; background-color: #dfe5ee">Banca</th></tr></thead>
{{#SCADENZA}}<tr><td style="border-bottom: 1px solid #d0d0d0">{{NUMERO}}</td><td style="border-bottom: 1px solid #d0d0d0">{{DATA}}</td><td align="right" style="border-bottom: 1px solid #d0d0d0">{{IMPORTO}}</td><td style="border-bottom: 1px solid #d0d0d0">{{PAGAMENTO}}</td><td style="border-bottom: 1px solid #d0d0d0">{{BANCA}}</td></tr>{{/SCADENZA}}
</table>{{/SCADENZE}}
</td>
<td width="4%"></td>
<td width="38%" valign="top">
{{#TOTALI}}<table width="100%" cellspacing="0" cellpadding="4" style="border-collapse: collapse; border: 1px solid #7a8799">
{{#TOTALE}}<tr><td>{{ETICHETTA}}</td><td align="right">{{VALORE}}</td></tr>{{/TOTALE}}
{{#DA_PAGARE}}<tr><td style="background-color: #1f3a5f; color: #ffffff; font-weight: bold; font-size: 10pt">{{ETICHETTA}}</td><td align="right" style="background-color: #1f3a5f; color: #ffffff; font-weight: bold; font-size: 10pt">{{VALORE}}</td></tr>{{/DA_PAGARE}}
</table>{{/TOTALI}}
{{#ANNOTAZIONE}}<p style="font-weight: bold; margin-top: 6px">{{TESTO}}</p>{{/ANNOTAZIONE}}
</td>
</tr>
</table>
{{#CONDIZIONI}}<p style="font-weight: bold; margin-top: 10px">Condizioni</p><p style="white-space: pre-wrap">{{TESTO}}</p>{{/CONDIZIONI}}
{{#NOTE}}<p style="font-weight: bold; margin-top: 10px">Note</p><p style="white-space: pre-wrap">{{TESTO}}</p>{{/NOTE}}
